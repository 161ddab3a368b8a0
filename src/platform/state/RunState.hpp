#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

// The mutable state of one run of the game: every service slot, cache, replaceable factory and
// setting that lives as long as the run, each as a typed block made on first use. end() destroys
// the blocks latest first, so a block may use those made before it until it goes, and the next run
// starts from nothing without anyone resetting anything by hand.
//
// One store is current at a time. The process has one of its own from the start, never destroyed
// (what a unit test that calls static APIs without an app uses); platform::App ends the current store when it
// goes, before its renderer and SDL, so textures and caches never outlive them. A Scope installs another
// store for a while (a second run beside the first, a test that wants its own).
class RunState {
public:
    RunState() : _generation(nextGeneration()) {}
    ~RunState() { end(); }
    RunState(const RunState&) = delete;
    RunState& operator=(const RunState&) = delete;

    // The installed store, else the process's own.
    static RunState& current();

    // The block of type T of this store, value-initialised on first use.
    template <class T> T& get() { return getOrMake<T>(false); }
    // The same for a service that other blocks' objects hold by reference (the HTTP client): it is
    // ended after every ordinary block, whenever it was made, so that a holder made before it can
    // still use it while it goes.
    template <class T> T& getLasting() { return getOrMake<T>(true); }
    // The block of type T if it was made, else nullptr. Services are looked up many times a frame:
    // each thread remembers the last block it found of each type, for as long as the store that
    // holds it neither ends nor goes (every store and every end has a generation of its own).
    template <class T> T* find() {
        struct Found {
            std::uint64_t generation = 0;
            T* value = nullptr;
        };
        thread_local Found last;
        const std::uint64_t generation = _generation.load(std::memory_order_relaxed);
        if (last.generation == generation) {
            return last.value;
        }
        auto it = _blocks.find(key<T>());
        if (it == _blocks.end() || !it->second) {
            return nullptr;
        }
        T* value = &static_cast<Holder<T>&>(*it->second).value;
        last = {generation, value};
        return value;
    }

    // Destroys every block, the latest made first; a block a destructor makes goes too. The store
    // stays usable and starts the next run empty.
    void end();
    std::size_t blockCount() const { return _order.size(); }

    // Makes a store the current one for its lifetime, then puts the one before it back.
    class Scope {
    public:
        explicit Scope(RunState& store);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        RunState* _previous;
    };

private:
    template <class T> T& getOrMake(bool lasting) {
        if (T* made = find<T>()) {
            return *made;
        }
        // Made before it is filed: what its making makes first is destroyed after it.
        auto made = std::make_unique<Holder<T>>();
        T& value = made->value;
        _blocks.emplace(key<T>(), std::move(made));
        if (lasting) {
            _order.insert(_order.begin(), key<T>());
        } else {
            _order.push_back(key<T>());
        }
        return value;
    }

    struct Block {
        virtual ~Block() = default;
    };
    template <class T> struct Holder final : Block { T value{}; };

    // Each block type's key: the address of a constant of its own, the same in every store.
    template <class T> static constexpr char keyOf = 0;
    template <class T> static const void* key() { return &keyOf<T>; }

    static std::uint64_t nextGeneration() {
        static std::atomic<std::uint64_t> counter{0};
        return ++counter;
    }

    std::unordered_map<const void*, std::unique_ptr<Block>> _blocks; // by type key
    std::vector<const void*> _order; // type keys in the order the blocks were made
    // Changes when the blocks end, so that no thread's remembered block outlives its store's run.
    std::atomic<std::uint64_t> _generation;
};

// The run's value of a field that the game's API spells as a static data member, declared as
// `static constexpr platform::RunValue<Type, struct SomeTag[, initial]> name{};`: assigning it,
// reading it, calling it and testing it reach the current run's value, which every run starts at
// Type{initial} (or Tag::initial() where the tag says so). A copy (`auto saved = name;`) keeps the value as
// it was, so `name = saved` puts it back.
template <class T, class Tag, auto... Initial> class RunValue {
public:
    constexpr RunValue() = default;
    RunValue(const RunValue& other) : _kept(new T(other.get())) {}
    constexpr ~RunValue() { delete _kept; }

    T& get() const { return _kept != nullptr ? *_kept : live(); }
    operator T&() const { return get(); }

    const RunValue& operator=(const RunValue& other) const {
        get() = other.get();
        return *this;
    }
    template <class U>
    requires std::is_assignable_v<T&, U&&>
    const RunValue& operator=(U&& value) const {
        get() = std::forward<U>(value);
        return *this;
    }

    explicit operator bool() const requires std::is_constructible_v<bool, const T&> {
        return static_cast<bool>(get());
    }
    template <class... A>
    requires std::is_invocable_v<T&, A...>
    decltype(auto) operator()(A&&... args) const { return get()(std::forward<A>(args)...); }
    friend bool operator==(const RunValue& a, const T& b) { return a.get() == b; }

    // A pointer-like value is reached through as the pointer itself would be.
    T& operator->() const requires requires(T& t) { t.operator->(); }
    { return get(); }

private:
    static T initial() {
        if constexpr (sizeof...(Initial) > 0) {
            return T{Initial...};
        } else if constexpr (requires { Tag::initial(); }) {
            return Tag::initial();
        } else {
            return T{};
        }
    }
    struct Block {
        T value = initial();
    };
    static T& live() { return RunState::current().get<Block>().value; }

    T* _kept = nullptr;
};

} // namespace platform
