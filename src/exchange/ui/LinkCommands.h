#pragma once

// The commands of the links to the accounting program and the bureau product's client manager: the ledger import, the balances and
// the bookkeeping orders of Kelvo Torvik and Kelvo Pallas, and the monitoring activity. Each is enabled only where its program is
// installed.

class FrameServices;

void RegisterAccountingLinks(FrameServices& frame);
// Command 33153, for the frame and the tests.
void RunLedgerImport();
