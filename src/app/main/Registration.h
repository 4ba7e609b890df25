// The one place where the folders above app/base hand their commands, pages and requests to the main frame.
#pragma once

#include "blocks/forms/all/AllForms.h"

class CBokBaseApp;
class FrameServices;
class HelpSystem;

/// Each folder's Register<Topic>(FrameServices&), in the order of the layers. The program's settings and help are the application's.
void RegisterAllTopics(FrameServices& frame, CBokBaseApp& settings, HelpSystem& help);
