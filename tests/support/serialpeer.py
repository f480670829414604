"""Pieces shared by the python3-serial hosts of the tests: frames built independently of the
tool (with their own CRC-16/MODBUS), and a socat pseudo-terminal pair."""
import os
import signal
import subprocess
import sys
import time


def crc16_modbus(data):
    crc = 0xFFFF
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def frame(instruction_and_body, crc=False):
    body = bytes(instruction_and_body)
    if crc:
        value = crc16_modbus(body)
        body += bytes([value & 0xFF, value >> 8])
    return bytes([0xA5, 0x5A, len(body)]) + body


def pairs(data):
    return " ".join("%02X" % b for b in data)


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def read_exactly(port, count, seconds=5.0):
    data = b""
    deadline = time.monotonic() + seconds
    while len(data) < count and time.monotonic() < deadline:
        data += port.read(count - len(data))
    return data


class PtyPair:
    """Two linked pseudo-terminals: `tool` for tavo, `host` for the python side."""

    def __init__(self, folder):
        self.tool = os.path.join(folder, "tool")
        self.host = os.path.join(folder, "host")
        self.socat = subprocess.Popen(
            ["socat", "pty,raw,echo=0,link=" + self.tool, "pty,raw,echo=0,link=" + self.host],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 5
        while not (os.path.exists(self.tool) and os.path.exists(self.host)):
            if time.monotonic() > deadline or self.socat.poll() is not None:
                fail("socat did not create the pseudo-terminals")
            time.sleep(0.02)

    def stop(self):
        if self.socat.poll() is None:
            self.socat.send_signal(signal.SIGTERM)
            self.socat.wait(5)
