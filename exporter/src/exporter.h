// One export: the host's object at object, written as a .X file beside target.
#pragma once

#include "messages.h"

namespace pellex {

// Every failure is shown and ends the export without writing the file. Only a
// failed memory allocation is thrown to the caller.
void export_object(unsigned char* object, const char* target, const ShowMessage& show);

}  // namespace pellex
