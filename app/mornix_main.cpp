/*
 * Runs the program as mornixEdition; what runProgram() returns is the exit code.
 */
#include "app/Edition.h"
#include "app/Program.h"

int main(int argc, char* argv[])
{
    return runProgram(argc, argv, mornixEdition, CONTACT_EMAIL);
}
