#pragma once

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "core/c_logger.h"

// The one way the game makes what a system owns: c_makeOwned (one object)
// or c_makeOwnedArray (a pool) allocates, logs and creates it, and hands it
// over as a unique_ptr; c_keepOwned puts it in the owner's list, which frees
// it when the object leaves the list or the list goes. No owner writes its
// own new or its own give-back loop.

// The words a system's factory logs while it makes one kind of object.
// Any of them may be null: that event is not logged.
struct c_factoryTexts
{
    const char* allocating; // Debug, before the allocation
    const char* noMemory;   // Error, when the allocation failed
    const char* creating;   // Debug, before the object's own create; null for none
    const char* failed;     // Error, when that create failed
};

// Where a factory's events are logged from: the file, function and line of
// the system's own create, so the log names the caller, not this template.
struct c_logSite
{
    const char* file;
    std::string function;
    unsigned line;

    void log(int level, const char* message) const
    {
        if (!message)
            return;
#ifdef OSTV_RELEASE
        if (level == c_logger::levelDebug)
            return;
#endif
        logger.log(level, file, function.c_str(), line, message);
    }
};

#define C_LOG_SITE (c_logSite{__FILE__, c_logger::functionName(__PRETTY_FUNCTION__), __LINE__})

// Makes one object for a system that will own it: allocates it, runs
// `create` on it and hands it over; on a failed create runs `undo` (which
// gives back what a half-made object holds) and frees it. Null on failure,
// each failure logged once.
template <class T, class Create, class Undo>
std::unique_ptr<T> c_makeOwned(const c_factoryTexts& texts, const c_logSite& site, Create create, Undo undo)
{
    site.log(c_logger::levelDebug, texts.allocating);
    std::unique_ptr<T> made(new (std::nothrow) T());
    if (!made)
    {
        site.log(c_logger::levelError, texts.noMemory);
        return nullptr;
    }
    site.log(c_logger::levelDebug, texts.creating);
    if (!create(*made))
    {
        site.log(c_logger::levelError, texts.failed);
        undo(*made);
        return nullptr;
    }
    return made;
}

// For kinds whose failed create leaves nothing to give back.
template <class T, class Create>
std::unique_ptr<T> c_makeOwned(const c_factoryTexts& texts, const c_logSite& site, Create create)
{
    return c_makeOwned<T>(texts, site, create, [](T&) {});
}

// For kinds that need no create of their own.
template <class T> std::unique_ptr<T> c_makeOwned(const c_factoryTexts& texts, const c_logSite& site)
{
    return c_makeOwned<T>(texts, site, [](T&) { return true; });
}

// Makes a pool of count default objects (none for 0). A negative count (a
// bad size from the configuration) fails like a failed allocation. Only the
// allocation's two texts are used: a pool's owner creates its members.
template <class T>
std::unique_ptr<T[]> c_makeOwnedArray(long long count, const c_factoryTexts& texts, const c_logSite& site)
{
    site.log(c_logger::levelDebug, texts.allocating);
    std::unique_ptr<T[]> made(count < 0 ? nullptr : new (std::nothrow) T[size_t(count)]());
    if (!made)
        site.log(c_logger::levelError, texts.noMemory);
    return made;
}

// Lists a made object in its owner's list and hands back where it lives.
// With a list of unique_ptr the owner cannot forget to free it.
template <class T> T* c_keepOwned(std::vector<std::unique_ptr<T>>& list, std::unique_ptr<T> made)
{
    T* kept = made.get();
    if (made)
        list.push_back(std::move(made));
    return kept;
}

// Takes object out of an owned list and hands it back to be freed (null
// when the list does not hold it).
template <class T> std::unique_ptr<T> c_removeOwned(std::vector<std::unique_ptr<T>>& list, const T* object)
{
    auto it = std::find_if(list.begin(), list.end(), [object](const std::unique_ptr<T>& held) {
        return held.get() == object;
    });
    if (it == list.end())
        return nullptr;
    std::unique_ptr<T> removed = std::move(*it);
    list.erase(it);
    return removed;
}
