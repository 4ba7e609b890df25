// Every family of forms at once, for the program and for the tools that read closings as it does.
#pragma once

/// The kinds of appendix that the form families offer, once at start before any closing is read: without them a closing with
/// appendices reads as a damaged file.
void RegisterBlockKinds();
