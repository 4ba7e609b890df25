#pragma once

// The pension-cost appendices of a broken fiscal year, and the older forms that closings made under earlier rules hold; part of
// RegisterPensionForms.

void RegisterBrokenYearPensionForms();
