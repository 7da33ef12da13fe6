#pragma once

// What the in-process window benchmarks time with: the performance counter,
// the queue handled until it is empty, a key as the keyboard posts it.
#include <windows.h>

// Milliseconds between two readings of the performance counter.
double Ms(LARGE_INTEGER from, LARGE_INTEGER to);
// Handles messages until the queue is empty.
void Pump();
// A key-down and its key-up, posted to target.
void PostKey(HWND target, WPARAM vk);
