#pragma once

#include "okno/core/Graphics.h"

// The verdict pictures; null when their file could not be loaded.
extern TPicture* OkPicture;
extern TPicture* ErrorPicture;

// Reads "Obrazki/OK.bmp" and "Obrazki/Blad.bmp" from the current directory, once.
void LoadFeedbackPictures();
