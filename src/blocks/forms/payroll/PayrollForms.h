#pragma once

// The appendices about the staff's pay.

void RegisterPayrollForms();
