// Registration of the library's component classes with the form file reader, for hosts that
// name a class only in a form file.
#pragma once

#include "gleaner/export.h"

namespace Gleaner {

/// Makes every component class of the library known to the form file reader by its class name:
/// TGleaner, TSqlDataSet, TDataSource and the persistent field classes. Each class also
/// registers itself from its own source file, but a program links a file of a static library
/// only when it refers to something in it; a host that creates a class only from a form file
/// calls this once before reading one. Calling it again changes nothing.
///
/// For visual design tools it also makes TGleaner's palette picture available as the resource
/// ":/gleaner/TGLEANER", 24 x 24 pixels in 16 colours; nothing at run time uses it.
GLEANER_EXPORT void RegisterGleanerClasses();

} // namespace Gleaner
