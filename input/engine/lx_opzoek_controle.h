// The lookup database checked against the question program when it is opened: a table the
// program looks up that is missing, empty or without the fields it asks for would answer every
// lookup with nothing, and the sets read with it would lose their answers.
#pragma once

namespace input {

class LookupDatabase;
class TProgramma;

// Every table and field that the program's table lookups and queries read must exist, and each
// such field must hold a value in at least one record; a field the program reads as a number
// (a number lookup's result, a number comparison, a numeric field a number query reads) must
// hold a number in every record. Raises EDatabaseError naming the database, the table, for a
// value its record and field, and the fault.
void ControleerOpzoekDatabase(TProgramma& programma, const LookupDatabase& db);

}  // namespace input
