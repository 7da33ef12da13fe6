#pragma once

// The faces that stand in for the ones the form names where those are not
// installed; declared once at start, before the first form is made.
void DeclareFontStandIns();
