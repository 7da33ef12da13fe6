#pragma once

// Handles the messages waiting in the queue as the message loop does, then
// returns; a WM_QUIT marks the Win32 platform terminated and stops. For
// tests and benchmarks: a program only ever runs the loop.
void ProcessMessages();
