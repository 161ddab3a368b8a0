#pragma once

#include "platform/storage/FlushStatus.hpp"

#include <functional>
#include <string>
#include <vector>

namespace veske {

// Saves several named local stores as one: after a crash at any moment the next start sees either all
// of them as they were before the commit or all of them as after it, never a mix.
//
// A commit first writes a journal store holding a copy of the values of every store it changes, then
// flushes those stores one by one, then deletes the journal. Stores whose file already holds their values
// are left alone, and a commit that changes one store only needs no journal. recover(), run at start-up
// before anyone reads those stores, finds a journal only when a commit was cut short and finishes it.
class StoreCommit {
public:
    // Flushes the stores (by id) as one. On failure the status says why; a journal that was written
    // stays, so the next start completes the commit.
    static platform::FlushStatus commit(const std::string& journalID,
                                        const std::vector<std::string>& storeIDs);
    // Completes a commit that was cut short: every store in the journal gets the journal's values and
    // is flushed, then the journal is deleted. True when there was one. A damaged journal (a commit cut
    // short while writing it, a malformed value, a store that `commits` says no commit of this game
    // writes) is set aside and ignored: the stores still hold the state before it. A journal that
    // could not be read stays as it is for the next start.
    using StoreFilter = std::function<bool(const std::string& storeID)>;
    static bool recover(const std::string& journalID, const StoreFilter& commits = {});
};

} // namespace veske
