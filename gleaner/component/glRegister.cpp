#include "gleaner/component/glRegister.h"

#include "gleaner/component/Gleaner.h"
#include "gleaner/platform/data/field.h"
#include "gleaner/platform/data/sqldataset.h"
#include "gleaner/platform/objectmodel/componentregistry.h"
#include "gleaner/platform/views/datasource.h"

#include <QtCore/qglobal.h>

// Qt's resource initialiser is a global function: it cannot be named inside a namespace.
static void InitPictureResource()
{
    // The pictures are a resource of this static library: naming its initialiser here links it
    // into every program that registers the classes.
    Q_INIT_RESOURCE(gleaner_pictures);
}

namespace Gleaner {

// The classes that register themselves with GLEANER_REGISTER_COMPONENT in the library's sources;
// glRegister_test checks that none is missing here.
void RegisterGleanerClasses()
{
    RegisterComponentClass<TGleaner>();
    RegisterComponentClass<TSqlDataSet>();
    RegisterComponentClass<TDataSource>();
    RegisterComponentClass<TStringField>();
    RegisterComponentClass<TWideStringField>();
    RegisterComponentClass<TIntegerField>();
    RegisterComponentClass<TDateTimeField>();
    InitPictureResource();
}

} // namespace Gleaner
