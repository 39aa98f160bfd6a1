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

// Runs, in run order, each step the version table does not record, its
// number recorded first, as the updater does; a step that fails throws with
// its number.
void runStepsNotRecorded(platform::data::Connection &cn);

} // namespace database::testing
