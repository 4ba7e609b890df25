// The dialogs of the annual report editor that the program's settings reach, and the entry points that the editor's own commands call.
#pragma once

class CArTypography;
class FrameServices;

/// The typography dialog behind the report button of the program settings.
void RegisterReportEditorCommands(FrameServices& frame, CArTypography& typography);
/// The editor window's rows for the document dialog, new and deleted documents, their files, fields, account trace and pictures.
void AddEditorDialogCommands();
/// The front page of the annual report group, 13001.
void RegisterReportFrontPage(FrameServices& frame);
