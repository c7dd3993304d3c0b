// What the calculation steps of the model share with the run: the cancel and error flags of the
// progress window, progress lines and the progress bar, and division by the model's rule.
#pragma once

#include <string>
#include <string_view>

namespace dzm {

class TRosevlees;

// Whether the run was cancelled or an error line was given; a calculation step that starts
// tests this first and does nothing when it is set. False when no run window exists.
bool RunStopped();

// A progress line in the run's window.
void ProgressLine(const std::string& regel);

// The progress step that ends every calculation step: the enterprise's progress grows by
// 100 / its number of selected parts, the bar shows it rounded, and the window gets its turn
// (a cancel pressed during the step takes effect here).
void ProgressStep(TRosevlees& onderneming);

// Teller / Noemer as a single. Nothing over nothing is 0; anything else over 0, and any result
// that is not a finite single, gives the error line "Deling door nul in " / "Ongeldige uitkomst
// in " + Context and the result 0, so no undefined number reaches the output.
float Quotient(double Teller, double Noemer, std::string_view Context);

}  // namespace dzm
