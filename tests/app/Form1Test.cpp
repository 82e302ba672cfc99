/*
 * Returns success at once, so building it only exercises the header.
 */
#include "TestEditions.h"

int main(){return 0;}
