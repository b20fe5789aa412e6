#pragma once

// The start options every test program shares, whatever its application object: a data folder of its
// own, the offscreen platform unless the environment names one, and the English locale unless a test
// forces another language.
namespace testsupport {

void PreparerDemarrage();
// Runs the tests given on the command line; under AddressSanitizer, then looks for leaks while every
// library is still loaded.
int LancerTests(int& argc, char** argv);

} // namespace testsupport
