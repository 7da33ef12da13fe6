#pragma once

// Frees Form1 and the verdict pictures and handles what their windows leave queued.
void DestroyMainWindow();
