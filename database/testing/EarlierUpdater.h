#pragma once
// A shop's database as an earlier updater left it (brought up to step 1161),
// for the tests of what the update does to the rows the earlier program
// wrote: the rows are written into it as that program wrote them, and the
// update is then run as the updater runs it.
namespace platform::data {
class Connection;
}

namespace database::testing {

// Turns the copy of the delivered database into one of an earlier updater,
// as far as the update tells them apart: without the records of step 1168
// (this system's first step after 1161), 1188, 1190 and 1191, the indexes
// 1168 and 1188 make, and the columns 1188 adds.
void makeEarlierUpdaterDatabase(platform::data::Connection &cn);

// The administrator's profile (3) as an earlier updater left it: the rights
// its last list gave it (every row of the profile replaced, as the routine
// LiberaAcessoPerfil3Novo does), and step 1192 not recorded.
void makeEarlierAdministratorRights(platform::data::Connection &cn);

// Writes a shop's orders as the earlier program wrote them, from order key
// first on: each order closed (service of 0 to 6), paid in two parts (one in
// fifty in one), each payment with its settlement and its entry cash row in
// a closed period, carrying the order's whole service as it stood; a line of
// item 11, and on one order in ten a pizza (item 999) with two half flavours.
void writeEarlierOrders(platform::data::Connection &cn, int orders, int first);

// Applies one step as the updater does, nobody at the screen (its number
// recorded with it).
void applyOneStep(platform::data::Connection &cn, int number);

// Runs, in run order, each step the version table does not record, its
// number recorded first, as the updater does; a step that fails throws with
// its number.
void runStepsNotRecorded(platform::data::Connection &cn);

} // namespace database::testing
