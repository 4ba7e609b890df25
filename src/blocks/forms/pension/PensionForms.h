#pragma once

// The appendices of the special payroll tax on pension costs and of the yield tax on pension provisions and insurances.

void RegisterPensionForms();
