#pragma once

// The appendices that reconcile the VAT returns of the fiscal year with the books.

void RegisterVatForms();
