#!/usr/bin/python3
"""An independent host on the far side of a pseudo-terminal, for the assistant window's test.

Usage: pty_host.py DEVICE COUNT REPLY_HEX
Prints "open" once its side is open (opening drops bytes that arrived before), reads exactly
COUNT bytes (5 s at most), prints them as upper-case hexadecimal pairs, writes the reply bytes,
then keeps the line open until its standard input closes.
"""
import sys

import serial


def main():
    device, count, reply = sys.argv[1], int(sys.argv[2]), bytes.fromhex(sys.argv[3])
    port = serial.Serial(device, 115200, timeout=5)
    print("open", flush=True)
    received = port.read(count)
    print(" ".join("%02X" % b for b in received), flush=True)
    port.write(reply)
    port.flush()
    sys.stdin.read()
    port.close()


if __name__ == "__main__":
    main()
