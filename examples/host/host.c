/* A host that talks to a display module (or to `tavo simulate` on a serial port) with the
 * addresses of the project's variable map:
 *
 *   tavo variables Nordaxis480x272.nx --header=nordaxis.h
 *   cc -o host host.c
 *   ./host /dev/ttyUSB0 [--crc]
 *
 * It waits until the module answers, shows the "controls" page, writes 42 into the Setpoint variable and reads it back, writes
 * 1 into "Level value" to say it is ready, then waits for the module to upload a touch on the
 * page (the "+" key makes the Setpoint 43) and prints it. Use --crc when CONFIG.txt turns the
 * CRC on (R2 bit 4). POSIX only: termios for the port, nothing else. */
#include "nordaxis.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>

#define FRAME_HEADER_HIGH 0xA5 /* R3 */
#define FRAME_HEADER_LOW 0x5A  /* RA */
#define WRITE_REGISTER 0x80
#define READ_REGISTER 0x81
#define WRITE_VARIABLE 0x82
#define READ_VARIABLE 0x83
#define PAGE_REGISTER 0x03

static int use_crc;

/* CRC-16/MODBUS over the instruction and its body, sent low byte first. */
static uint16_t crc16(const uint8_t *bytes, size_t length) {
    uint16_t crc = 0xFFFF;
    for (size_t i = 0; i < length; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (uint16_t)((crc >> 1) ^ 0xA001) : (uint16_t)(crc >> 1);
    }
    return crc;
}

static int open_port(const char *device) {
    int fd = open(device, O_RDWR | O_NOCTTY);
    if (fd < 0)
        return -1;
    struct termios tio;
    if (tcgetattr(fd, &tio) != 0) {
        close(fd);
        return -1;
    }
    cfmakeraw(&tio);
    cfsetispeed(&tio, B115200);
    cfsetospeed(&tio, B115200);
    if (tcsetattr(fd, TCSANOW, &tio) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

/* Sends one frame: header, length, instruction and body (and the CRC when it is on). */
static int send_frame(int fd, uint8_t instruction, const uint8_t *body, size_t length) {
    uint8_t frame[260];
    size_t n = 0;
    frame[n++] = FRAME_HEADER_HIGH;
    frame[n++] = FRAME_HEADER_LOW;
    frame[n++] = (uint8_t)(1 + length + (use_crc ? 2 : 0));
    frame[n++] = instruction;
    memcpy(frame + n, body, length);
    n += length;
    if (use_crc) {
        uint16_t crc = crc16(frame + 3, 1 + length);
        frame[n++] = (uint8_t)(crc & 0xFF);
        frame[n++] = (uint8_t)(crc >> 8);
    }
    return write(fd, frame, n) == (ssize_t)n ? 0 : -1;
}

static int read_byte(int fd, int timeout_ms, uint8_t *byte) {
    struct pollfd p = {fd, POLLIN, 0};
    if (poll(&p, 1, timeout_ms) <= 0)
        return -1;
    return read(fd, byte, 1) == 1 ? 0 : -1;
}

/* Receives the next frame: instruction and body in out, their length returned; -1 on timeout.
 * Bytes before a header and frames whose CRC is wrong are skipped. */
static int receive_frame(int fd, int timeout_ms, uint8_t *out) {
    uint8_t byte, previous = 0;
    for (;;) {
        if (read_byte(fd, timeout_ms, &byte) != 0)
            return -1;
        if (previous == FRAME_HEADER_HIGH && byte == FRAME_HEADER_LOW) {
            uint8_t length;
            if (read_byte(fd, timeout_ms, &length) != 0)
                return -1;
            for (int i = 0; i < length; ++i)
                if (read_byte(fd, timeout_ms, &out[i]) != 0)
                    return -1;
            if (!use_crc)
                return length;
            if (length >= 3) {
                uint16_t crc = crc16(out, (size_t)length - 2);
                if (out[length - 2] == (crc & 0xFF) && out[length - 1] == (crc >> 8))
                    return length - 2;
            }
            byte = 0;
        }
        previous = byte;
    }
}

static int write_word(int fd, uint16_t address, uint16_t value) {
    const uint8_t body[] = {address >> 8, address & 0xFF, value >> 8, value & 0xFF};
    return send_frame(fd, WRITE_VARIABLE, body, sizeof body);
}

/* The module answers once it has started: ask for register 0 until it does (10 s at most). */
static int wait_for_module(int fd) {
    const uint8_t request[] = {0x00, 1};
    uint8_t frame[256];
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (send_frame(fd, READ_REGISTER, request, sizeof request) != 0)
            return -1;
        int length = receive_frame(fd, 200, frame);
        if (length >= 3 && frame[0] == READ_REGISTER)
            return 0;
    }
    return -1;
}

/* Waits for an 0x83 frame of one word at address: an answer to a read or an upload. */
static int wait_word(int fd, uint16_t address, int timeout_ms, uint16_t *value) {
    uint8_t frame[256];
    int length;
    while ((length = receive_frame(fd, timeout_ms, frame)) >= 0) {
        if (length >= 6 && frame[0] == READ_VARIABLE && frame[3] >= 1 &&
            ((frame[1] << 8) | frame[2]) == address) {
            *value = (uint16_t)((frame[4] << 8) | frame[5]);
            return 0;
        }
    }
    return -1;
}

int main(int argc, char **argv) {
    if (argc < 2 || (argc == 3 && strcmp(argv[2], "--crc") != 0) || argc > 3) {
        fprintf(stderr, "usage: %s DEVICE [--crc]\n", argv[0]);
        return 2;
    }
    use_crc = argc == 3;
    int fd = open_port(argv[1]);
    if (fd < 0) {
        fprintf(stderr, "%s: %s\n", argv[1], strerror(errno));
        return 1;
    }

    if (wait_for_module(fd) != 0) {
        fprintf(stderr, "%s: the module does not answer\n", argv[1]);
        return 1;
    }
    const uint8_t page[] = {PAGE_REGISTER, TAVO_PAGE_4_CONTROLS >> 8, TAVO_PAGE_4_CONTROLS & 0xFF};
    const uint8_t request[] = {TAVO_VP_4_CONTROLS_SETPOINT >> 8,
                               TAVO_VP_4_CONTROLS_SETPOINT & 0xFF,
                               TAVO_VP_4_CONTROLS_SETPOINT_WORDS};
    uint16_t value = 0;
    if (send_frame(fd, WRITE_REGISTER, page, sizeof page) != 0 ||
        write_word(fd, TAVO_VP_4_CONTROLS_SETPOINT, 42) != 0 ||
        send_frame(fd, READ_VARIABLE, request, sizeof request) != 0) {
        fprintf(stderr, "%s: %s\n", argv[1], strerror(errno));
        return 1;
    }
    if (wait_word(fd, TAVO_VP_4_CONTROLS_SETPOINT, 2000, &value) != 0 || value != 42) {
        fprintf(stderr, "setpoint: no answer, or not the 42 written\n");
        return 1;
    }
    printf("read setpoint %u\n", value);
    fflush(stdout);

    /* Ready: now a touch on the page uploads its new value. */
    if (write_word(fd, TAVO_VP_4_CONTROLS_LEVEL_VALUE, 1) != 0) {
        fprintf(stderr, "%s: %s\n", argv[1], strerror(errno));
        return 1;
    }
    if (wait_word(fd, TAVO_VP_4_CONTROLS_SETPOINT, 10000, &value) != 0) {
        fprintf(stderr, "setpoint: no upload within 10 s\n");
        return 1;
    }
    printf("uploaded setpoint %u\n", value);
    close(fd);
    return 0;
}
