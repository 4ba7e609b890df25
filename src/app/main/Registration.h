// The one place where the folders above app/base hand their commands, pages and requests to the main frame.
#pragma once

class FrameServices;

/// Each folder's Register<Topic>(FrameServices&), in the order of the layers.
void RegisterAllTopics(FrameServices& frame);
