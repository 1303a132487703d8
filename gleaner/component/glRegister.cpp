#include "gleaner/component/glRegister.h"

#include "gleaner/component/Gleaner.h"
#include "gleaner/platform/data/field.h"
#include "gleaner/platform/data/sqldataset.h"
#include "gleaner/platform/objectmodel/componentregistry.h"
#include "gleaner/platform/views/datasource.h"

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
}

} // namespace Gleaner
