#include "framework/EventDispatch.h"

#include "framework/Exception.h"
#include "framework/MessageBoxes.h"

#include <new>

std::optional<Text> EscapedError(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const Exception& e) {
        return e.Message();
    } catch (const std::bad_alloc&) {
        return Text("Out of memory");
    } catch (const std::exception& e) {
        // Not one of ours, but the program must stay usable all the same.
        return Text(e.what());
    }
    return std::nullopt;
}

void DispatchEvent(const std::function<void()>& handler) noexcept
{
    if (const auto message = EscapedError(handler))
        ShowException(*message);
}
