// Tells the page the seed and the percentage of each Plot the program runs, so that the page can
// show the run and replay it beside the window. Only watches: the program reads the same clock
// and the same box as it would without it. Leans on the kernel's tick-count watch and the
// classic window services.
#pragma once

// From now on, each tick count the program reads is reported to the page's Module.onPlotSeed.
void ReportPlotsToThePage();
