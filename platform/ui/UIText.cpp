#include "platform/ui/UIText.h"

// UIText is plain data; the renderer lays it out with Font.
