#pragma once

// Milliseconds per countdown step for area `point` (1 calculation, 2 memory)
// and `level` (1..3); a question or stage lasts eight steps.
int countdownInterval(int point, int level);

// The countdown has eight ring frames; the tick after the eighth ends it.
inline constexpr int CountdownSteps = 8;
