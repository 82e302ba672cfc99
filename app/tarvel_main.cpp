/*
 * Runs the shared program as the tarvelEdition; its event loop's result becomes the exit status.
 */
#include "app/Edition.h"
#include "app/window/Program.h"

int main(int argc, char* argv[])
{
    return runProgram(argc, argv, tarvelEdition, CONTACT_EMAIL, DESKTOP_ID);
}
