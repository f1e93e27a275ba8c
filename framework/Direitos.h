#pragma once

// The user's insert, change and delete rights as the database decides them
// for the session's login user; read afresh at every use, never kept.
struct TDireitos {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

// One statement on "Data_Base"; a failure propagates.
TDireitos LeDireitos();

// Its statement, for programs that send it on connections of their own.
extern const char* const kSqlDireitos;
