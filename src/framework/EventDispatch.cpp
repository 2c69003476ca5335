#include "framework/EventDispatch.h"

#include "framework/Exception.h"

#include <new>

std::optional<TErrorReport> EscapedError(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const Exception& e) {
        return TErrorReport { e.Message(), e.Detail() };
    } catch (const std::bad_alloc&) {
        return TErrorReport { "Out of memory", {} };
    } catch (const std::exception& e) {
        // Not one of ours, but the program must stay usable all the same.
        return TErrorReport { e.what(), {} };
    }
    return std::nullopt;
}
