/*
 * Reads the session's three denial flags with a single query and returns them by value, so the
 * query is freed on each call.
 */
#include "Direitos.h"
#include "db/Query.h"
#include <memory>

const char* const kSqlDireitos = "SELECT COALESCE(vorel.get_no_insert(),0) NO_INSERT, "
                                 "COALESCE(vorel.get_no_update(),0) NO_UPDATE, "
                                 "COALESCE(vorel.get_no_delete(),0) NO_DELETE";

TDireitos LeDireitos()
{
    auto query = std::make_unique<TQuery>();
    query->DatabaseName = "Data_Base";
    query->SQL.setText(kSqlDireitos);
    query->Open();
    TDireitos direitos;
    // Only 1 sets a flag; a NULL right arrives as 0 through COALESCE.
    direitos.NO_Insert = query->FieldByName("NO_INSERT").AsInteger() == 1;
    direitos.NO_Update = query->FieldByName("NO_UPDATE").AsInteger() == 1;
    direitos.NO_Delete = query->FieldByName("NO_DELETE").AsInteger() == 1;
    return direitos;
}
