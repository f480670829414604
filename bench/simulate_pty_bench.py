#!/usr/bin/python3
"""`tavo simulate --port` over a socat pseudo-terminal pair, measured from a python3-serial host.

  bench/simulate_pty_bench.py build/apps/cli/tavo

1. Round trip of a 0x83 read of one word: host write to the whole answer received, 1000 times;
   the median and the 90th percentile are printed (target: median under 1 ms).
2. A saturated 921600-baud stream of 0x82 writes (92160 bytes a second, paced every 10 ms) for
   5 s: the simulator's CPU time over those seconds, from /proc (target: under 10 % of a core).
The simulator prints every frame on stdout, which goes to /dev/null here.
"""
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

TAVO = os.path.abspath(sys.argv[1])
EXAMPLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "examples",
                       "Nordaxis480x272")


def frame(body):
    return bytes([0xA5, 0x5A, len(body)]) + bytes(body)


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def read_exactly(port, count):
    data = b""
    while len(data) < count:
        data += port.read(count - len(data))
    return data


def main():
    import serial
    with tempfile.TemporaryDirectory() as folder:
        shutil.copytree(EXAMPLE, os.path.join(folder, "P"))
        project = os.path.join(folder, "P", "Nordaxis480x272.nx")
        subprocess.run([TAVO, "build", project], check=True, capture_output=True)
        tool, host_path = os.path.join(folder, "tool"), os.path.join(folder, "host")
        socat = subprocess.Popen(["socat", "pty,raw,echo=0,link=" + tool,
                                  "pty,raw,echo=0,link=" + host_path],
                                 stderr=subprocess.DEVNULL)
        while not (os.path.exists(tool) and os.path.exists(host_path)):
            time.sleep(0.02)
        host = serial.Serial(host_path, 921600, timeout=1)
        simulator = subprocess.Popen([TAVO, "simulate", project, "--port", tool,
                                      "--baud", "921600"],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            request = frame([0x83, 0x00, 0x10, 0x01])
            answer_length = 9
            host.timeout = 0.2
            while True:  # until the simulator has opened its end
                host.reset_input_buffer()
                host.write(request)
                if len(host.read(answer_length)) == answer_length:
                    break
            time.sleep(0.3)
            host.reset_input_buffer()
            host.timeout = 2

            times = []
            for _ in range(1000):
                start = time.perf_counter()
                host.write(request)
                read_exactly(host, answer_length)
                times.append((time.perf_counter() - start) * 1000)
            times.sort()
            print("0x83 round trip over the pty: median %.3f ms, 90th percentile %.3f ms, "
                  "max %.3f ms (1000 trips)"
                  % (statistics.median(times), times[899], times[-1]))

            chunk = b""
            i = 0
            while len(chunk) < 922:  # 10 ms of the line
                chunk += frame([0x82, (i >> 8) & 0x0F, i & 0xFF, 1, 2, 3, 4, 5, 6, 7, 8])
                i += 1
            before = cpu_seconds(simulator.pid)
            start = time.monotonic()
            sent = 0
            while time.monotonic() - start < 5:
                host.write(chunk)
                sent += len(chunk)
                next_tick = start + sent / 92160
                delay = next_tick - time.monotonic()
                if delay > 0:
                    time.sleep(delay)
            time.sleep(0.2)
            elapsed = time.monotonic() - start
            used = cpu_seconds(simulator.pid) - before
            print("921600-baud stream of 0x82 writes: %d bytes in %.1f s, simulator CPU %.3f s "
                  "= %.1f %% of one core" % (sent, elapsed, used, 100 * used / elapsed))
        finally:
            simulator.send_signal(signal.SIGTERM)
            simulator.wait(10)
            socat.terminate()
            socat.wait(5)


if __name__ == "__main__":
    main()
