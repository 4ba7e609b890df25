#pragma once

// What every test program does around its tests.

// Gives the process a private home folder and no display. Comes before the application object.
void PrepareTestProcess();

// Runs the tests that the arguments select, and answers the exit code.
// Each test gets a fresh home folder, a fresh ScriptedUser, and a clock that stands at 2026-03-16 10:00.
int RunTests(int argc, char** argv);
