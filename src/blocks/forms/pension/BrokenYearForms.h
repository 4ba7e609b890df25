#pragma once

// The appendices of the special payroll tax and the yield tax on the pension costs of a broken fiscal year, and the older forms that
// closings made under earlier rules hold.

void RegisterBrokenYearPensionForms();
