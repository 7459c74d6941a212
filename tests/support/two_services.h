// One service keeps serving its clients while a second service of the same
// name starts in the process, serves clients of its own at the same time,
// and stops again. Shared by the service tests and the program that runs it
// under memcheck.
#ifndef TESSERIN_TESTS_SUPPORT_TWO_SERVICES_H
#define TESSERIN_TESTS_SUPPORT_TWO_SERVICES_H

#include <string>
#include <vector>

// Runs the scene with `rounds` page loads and renders on each service while
// both run; one line for each answer that was wrong.
std::vector<std::string> ServeBesideASecondService(int rounds);

#endif
