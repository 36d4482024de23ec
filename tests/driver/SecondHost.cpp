// A second host in a process of its own: tries to take the port named on its command line,
// gives it back at once when that works, and exits with InitRemote's result code.
#include "orvdrv.h"

int main(int argc, char** argv) {
    if (argc != 2) return 127;
    const int result = InitRemote(argv[1], 9600);
    if (result == ORVDRV_OK) CancelRemote();
    return result;
}
