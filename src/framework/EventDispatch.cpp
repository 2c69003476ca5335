#include "framework/EventDispatch.h"

#include "framework/Exception.h"
#include "framework/MessageBoxes.h"

#include <new>

void DispatchEvent(const std::function<void()>& handler) noexcept
{
    try {
        handler();
    } catch (const Exception& e) {
        ShowException(e.Message());
    } catch (const std::bad_alloc&) {
        ShowException("Out of memory");
    } catch (const std::exception& e) {
        // Not one of ours, but the window must stay usable all the same.
        ShowException(e.what());
    }
}
