// Entry point of the help viewer, which the programs start to show a help page.
#include "platform/forms/help_viewer.h"

int main(int argc, char** argv) {
    return forms::RunHelpViewer(argc, argv);
}
