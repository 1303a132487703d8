#include "component/glRegister.h"

#include "component/Gleaner.h"
#include "platform/componentregistry.h"
#include "platform/datasource.h"
#include "platform/field.h"
#include "platform/sqldataset.h"

// The classes that register themselves with GLEANER_REGISTER_COMPONENT in the library's sources;
// the package test checks that none is missing here.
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
