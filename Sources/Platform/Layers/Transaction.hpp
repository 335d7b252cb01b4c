#pragma once

#include <functional>
#include <memory>
#include <string>

namespace tavras::platform {

class Animation;
class Layer;

// Groups layer changes: between begin and commit the thread holds the tree
// lock, so everything changed in one transaction is seen together. Layers
// never animate implicitly; disableActions is kept for callers that set it.
namespace Transaction {

void begin();
// A commit without a begin does nothing.
void commit();
bool disableActions();
void setDisableActions(bool disable);
// Runs on the main run loop once every animation added in this transaction
// has played out or been removed (at once after commit when none was added).
void setCompletionBlock(std::function<void()> completion);

// Runs the completion blocks that are due at the current media time; the
// main run loop calls it on every turn. Returns whether any remain.
bool runDueCompletions();

void noteAdded(std::weak_ptr<Layer> layer, std::string const& key, std::shared_ptr<Animation const> animation);

// begin() now, commit() when the scope ends; not copyable.
class Scope {
public:
    explicit Scope(bool disableActions = true);
    ~Scope();
    Scope(Scope const&) = delete;
    Scope& operator=(Scope const&) = delete;
};

}

}
