/*
 * orvdrv-remote: a small host of the orvdrv library. It takes the analyser on a port into
 * remote operation, sends one command, prints the result code and the reply, and hands the
 * analyser back to local operation.
 *
 * Built against an installed orvdrv, through pkg-config:
 *     cc -std=c99 orvdrv-remote.c $(pkg-config --cflags --libs orvdrv) -o orvdrv-remote
 * or through its CMake package, with the CMakeLists.txt beside this file:
 *     cmake -S . -B build -DCMAKE_PREFIX_PATH=<prefix> && cmake --build build
 */
#include <orvdrv.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static const char usage[] =
    "usage: orvdrv-remote [--baud 9600|19200] PORT [COMMAND [ARGUMENT]]\n"
    "\n"
    "Takes the analyser on PORT (a device such as /dev/ttyUSB0, or COM1 to COM8)\n"
    "into remote operation, sends the numbered COMMAND with its ARGUMENT (without\n"
    "a COMMAND: the question REMOTE?), prints the result code and the reply, and\n"
    "hands the analyser back to local operation.\n"
    "\n"
    "Exit status: 0 when the command succeeded, 1 when the analyser or the port\n"
    "failed, 2 for wrong arguments.\n";

/* A whole decimal number, or 0 with *ok cleared. */
static int number(const char* text, int* ok) {
    char* end = NULL;
    const long value = strtol(text, &end, 10);
    *ok = *text != '\0' && *end == '\0' && value >= -1 && value <= 65535;
    return *ok ? (int)value : 0;
}

int main(int argc, char** argv) {
    int baud = 9600;
    int first = 1;
    int ok = 1;
    int command = -1;
    const char* argument = "REMOTE?";
    char reply[256];
    int result;

    if (argc > 1 && (strcmp(argv[1], "-h") == 0 || strcmp(argv[1], "--help") == 0)) {
        fputs(usage, stdout);
        return 0;
    }
    if (argc > 2 && strcmp(argv[1], "--baud") == 0) {
        baud = number(argv[2], &ok);
        first = 3;
    }
    if (!ok || argc - first < 1 || argc - first > 3) {
        fputs(usage, stderr);
        return 2;
    }
    if (argc - first >= 2) {
        command = number(argv[first + 1], &ok);
        argument = argc - first == 3 ? argv[first + 2] : "";
        if (!ok) {
            fputs(usage, stderr);
            return 2;
        }
    }

    result = InitRemote(argv[first], baud);
    if (result != ORVDRV_OK) {
        fprintf(stderr, "orvdrv-remote: the analyser on %s is not reached: %d\n", argv[first],
                result);
        return 1;
    }
    result = sendCommand(command, -1, argument, reply, (int)sizeof reply);
    if (command == -1)
        printf("%s -> %d \"%s\"\n", argument, result, reply);
    else
        printf("C%d %s -> %d \"%s\"\n", command, argument, result, reply);
    CancelRemote();
    return result == ORVDRV_OK ? 0 : 1;
}
