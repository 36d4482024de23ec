// The main of the UI tests: every case in one application, in surroundings
// of their own (RunWithTestEnvironment).

#include "UiTestSupport.h"

int main(int argc, char** argv) {
    return uitest::RunWithTestEnvironment(argc, argv);
}
