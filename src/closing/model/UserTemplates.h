#pragma once

// Where, and under what name, the templates and lists that the user exports for other closings are proposed.

#include <QString>

class Books;

// Created when missing; ends with a separator.
QString GetUserTemplateFolder(const Books& books);
// Without the characters that a file name cannot hold.
QString GetCompanyNameForFileName(const Books& books);
