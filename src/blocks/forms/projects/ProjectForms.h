#pragma once

// The appendices that cost a project in progress.

void RegisterProjectForms();
