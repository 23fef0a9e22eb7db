#pragma once

// What the application object needs before the window is built, the same for
// the program and for the window tests: its names and its font.
void setUpApplication();
