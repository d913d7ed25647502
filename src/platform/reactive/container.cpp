/*
 * Keeps a graph of provider elements up to date and disposes of those no longer used. A container
 * resolves a provider to its element, building it on first use in the container that owns it;
 * child containers share the graph of their parent. Invalidating a used element marks it dirty and
 * queues it, and flush rebuilds the queue, each element after its dependencies. Auto-dispose
 * elements that lose their last user become candidates, checked again in a later pass run by the
 * scheduler. Each build has a generation number, by which a Ref knows whether it still belongs to
 * the current build.
 */
#include "platform/reactive/provider.h"

#include <QDebug>
#include <QTimer>
#include <algorithm>

namespace zmk {

// ---- schedulers and retry ----

void EventLoopScheduler::schedule(std::chrono::milliseconds delay, std::function<void()> task)
{
    // The context object ties the timer to this scheduler: once it is destroyed, tasks still
    // waiting are not run.
    QTimer::singleShot(delay, &m_context, std::move(task));
}

void ManualScheduler::schedule(std::chrono::milliseconds delay, std::function<void()> task)
{
    m_delays.push_back(delay);
    m_pending.emplace_back(delay, std::move(task));
}

std::vector<std::chrono::milliseconds> ManualScheduler::pendingDelays() const
{
    std::vector<std::chrono::milliseconds> out;
    for (const auto &entry : m_pending)
        out.push_back(entry.first);
    return out;
}

// Runs tasks in the order they were scheduled, whatever their delays.
bool ManualScheduler::runNext()
{
    if (m_pending.empty())
        return false;
    // Taken out of the list before it runs, because the task may schedule others and so move the
    // entries.
    auto task = std::move(m_pending.front().second);
    m_pending.erase(m_pending.begin());
    task();
    return true;
}

bool ManualScheduler::runNextWithDelay(std::chrono::milliseconds delay)
{
    const auto it = std::find_if(m_pending.begin(), m_pending.end(),
                                 [delay](const auto &entry) { return entry.first == delay; });
    if (it == m_pending.end())
        return false;
    auto task = std::move(it->second);
    m_pending.erase(it);
    task();
    return true;
}

int ManualScheduler::runAll()
{
    int ran = 0;
    // Tasks scheduled by the running ones are run and counted too, so a task that always schedules
    // another keeps this from returning.
    while (runNext())
        ++ran;
    return ran;
}

RetryPolicy retryWithDelays(std::vector<std::chrono::milliseconds> delays,
                            std::function<bool(const std::exception_ptr &)> shouldRetry)
{
    return [delays = std::move(delays), shouldRetry = std::move(shouldRetry)](
               int retryCount, const std::exception_ptr &error) -> std::optional<std::chrono::milliseconds> {
        // The count starts at 0: with delays of 100 and 200 ms, counts 0 and 1 give those delays
        // and count 2 gives none. shouldRetry is asked only while a delay is left.
        if (retryCount < 0 || retryCount >= int(delays.size()) || !shouldRetry(error))
            return std::nullopt;
        return delays[size_t(retryCount)];
    };
}

// ---- declarations ----

QString ProviderBase::description() const
{
    if (!m_arg)
        return name();
    const QString text = m_arg->text();
    // An argument whose text already has parentheses does not get a second pair: "(1, 2)" gives
    // "name(1, 2)", and "5" gives "name(5)".
    if (text.startsWith(QLatin1Char('(')) && text.endsWith(QLatin1Char(')')))
        return name() + text;
    return name() + QLatin1Char('(') + text + QLatin1Char(')');
}

namespace detail {

namespace {

template<typename F>
void tellObservers(ProviderContainer &container, F &&call)
{
    // An observer that throws is logged and passed over, so the others are still told and the
    // graph operation goes on.
    for (ProviderObserver *observer : container.observers()) {
        try {
            call(*observer);
        } catch (...) {
            qCritical().noquote() << "A provider observer threw:" << describeError(std::current_exception());
        }
    }
}

} // namespace

// ---- graph ----

Graph::Graph(Scheduler *scheduler)
    : m_ownScheduler(scheduler ? nullptr : std::make_unique<EventLoopScheduler>()),
      m_scheduler(scheduler ? scheduler : m_ownScheduler.get())
{
}

void Graph::scheduleRebuild(const std::shared_ptr<ElementBase> &element, int depth)
{
    m_queue.push(Queued{depth, ++m_order, element});
}

void Graph::flush()
{
    // A flush asked for during a rebuild returns at once; the loop already running picks up what
    // was queued meanwhile.
    if (m_flushing)
        return;
    m_flushing = true;
    // Keeps the graph alive through the loop, since a rebuild may drop its last other owner.
    auto self = shared_from_this();
    while (!m_queue.empty()) {
        auto next = m_queue.top().element.lock();
        m_queue.pop();
        // Queue entries hold no ownership, so an element may be gone or disposed by its turn. One
        // already rebuilt through a dependent is no longer dirty, and ensureFresh leaves it alone.
        if (next && !next->isDisposed())
            next->ensureFresh();
    }
    m_flushing = false;
}

void Graph::addDisposalCandidate(const std::shared_ptr<ElementBase> &element)
{
    // Being listed twice does no harm, as the pass tests each candidate again. One scheduled pass
    // serves all candidates added before it runs.
    m_candidates.push_back(element);
    if (m_passScheduled)
        return;
    m_passScheduled = true;
    std::weak_ptr<Graph> weak = shared_from_this();
    m_scheduler->schedule(std::chrono::milliseconds(0), [weak] {
        if (auto graph = weak.lock())
            graph->runDisposalPass();
    });
}

void Graph::runDisposalPass()
{
    // Cleared first, so that a candidate added from here on can schedule a pass of its own.
    m_passScheduled = false;
    // Disposing one element may leave its dependencies unused: they join the candidates of this same pass.
    while (!m_candidates.empty()) {
        auto element = m_candidates.back().lock();
        m_candidates.pop_back();
        // Tested now and not when it was listed: an element that was watched or listened to in the
        // meantime stays.
        if (element && !element->isDisposed() && element->provider().isAutoDispose() && element->isUnused() &&
            !element->isBuilding())
            element->owner().disposeElement(*element);
    }
}

// ---- elements ----

ElementBase::ElementBase(ProviderContainer &owner, std::shared_ptr<const ProviderBase> provider)
    : m_owner(&owner), m_graph(owner.m_graph), m_provider(std::move(provider))
{
}

void ElementBase::ensureFresh()
{
    // With no dirty element in the whole graph there is nothing to find, which spares the walk
    // through the dependencies. The building test also stops the walk when it comes back to an
    // element being built.
    if (m_building || m_disposed || m_graph->dirtyCount == 0)
        return;
    // Owning copies, because a rebuild below can change m_dependencies or dispose of an element in
    // it.
    std::vector<std::shared_ptr<ElementBase>> dependencies;
    dependencies.reserve(m_dependencies.size());
    for (ElementBase *d : m_dependencies)
        dependencies.push_back(d->shared_from_this());
    for (const auto &d : dependencies)
        d->ensureFresh();
    // Read only after the dependencies are fresh: their rebuilds can mark this element dirty, or
    // dispose of it.
    if (m_dirty && !m_building && !m_disposed)
        rebuild();
}

void ElementBase::addDependency(ElementBase &dependency)
{
    // Watching the same provider twice makes one link. The links are raw pointers held on both
    // sides, so whoever removes one must remove its counterpart.
    if (std::find(m_dependencies.begin(), m_dependencies.end(), &dependency) != m_dependencies.end())
        return;
    m_dependencies.push_back(&dependency);
    dependency.m_dependents.push_back(this);
}

void ElementBase::markDirty()
{
    if (m_disposed || m_dirty)
        return;
    // The flag and dirtyCount change together, here and in beginGeneration; the early return above
    // keeps an element from being counted or queued twice.
    m_dirty = true;
    ++m_graph->dirtyCount;
    m_graph->scheduleRebuild(shared_from_this(), m_depth);
}

void ElementBase::markDependentsDirty()
{
    // Marks the direct dependents only. Those further along learn of it through ensureFresh, which
    // visits their dependencies first.
    const auto dependents = m_dependents;
    for (ElementBase *d : dependents)
        d->markDirty();
}

void ElementBase::updateDepth()
{
    // 0 without dependencies, otherwise one more than the deepest: dependencies at depths 0 and 2
    // give 3.
    int depth = 0;
    for (ElementBase *d : m_dependencies)
        depth = std::max(depth, d->m_depth + 1);
    m_depth = depth;
}

void ElementBase::beginGeneration()
{
    if (m_dirty) {
        m_dirty = false;
        --m_graph->dirtyCount;
    }
    // Raised before the disposers run, so a Ref of the ended build is already stale inside them
    // and throws when used.
    ++m_generation;
    auto disposers = std::exchange(m_disposers, {});
    for (auto &dispose : disposers)
        dispose();
    // Unlinks the old dependencies, as a new build records its own. An auto-dispose one left
    // unused only becomes a candidate, so a build that watches it again before the pass keeps it.
    for (ElementBase *d : std::exchange(m_dependencies, {})) {
        std::erase(d->m_dependents, this);
        if (d->isUnused() && d->provider().isAutoDispose())
            m_graph->addDisposalCandidate(d->shared_from_this());
    }
}

void ElementBase::listenerRemoved()
{
    if (!m_disposed && provider().isAutoDispose() && isUnused())
        m_graph->addDisposalCandidate(shared_from_this());
}

void ElementBase::invalidate()
{
    if (m_disposed)
        return;
    // Nobody needs a new value now, so the element is dropped and the next resolve builds another.
    // An element in the middle of its build is marked dirty instead.
    if (!m_building && isUnused()) {
        m_owner->disposeElement(*this);
        return;
    }
    markDirty();
    m_graph->flush();
}

void ElementBase::dispose()
{
    if (m_disposed)
        return;
    // The disposers and observers called below may drop the last other reference.
    auto keep = shared_from_this();
    beginGeneration();
    m_disposed = true;
    // Dependents lose the link, without being marked dirty, so that none keeps a pointer to this
    // element.
    for (ElementBase *d : std::exchange(m_dependents, {}))
        std::erase(d->m_dependencies, this);
    closeListeners();
    // Observers hear of it before the state is released.
    reportDisposed();
    releaseState();
}

void ElementBase::reportAdded(const ObservedValue &value, const std::exception_ptr &error)
{
    tellObservers(*m_owner, [&](ProviderObserver &o) { o.didAddProvider(*m_provider, value, *m_owner); });
    if (error)
        tellObservers(*m_owner, [&](ProviderObserver &o) { o.providerDidFail(*m_provider, error, *m_owner); });
}

void ElementBase::reportUpdated(const ObservedValue &previous, const ObservedValue &next,
                                const std::exception_ptr &error)
{
    tellObservers(*m_owner,
                  [&](ProviderObserver &o) { o.didUpdateProvider(*m_provider, previous, next, *m_owner); });
    if (error)
        tellObservers(*m_owner, [&](ProviderObserver &o) { o.providerDidFail(*m_provider, error, *m_owner); });
}

void ElementBase::reportDisposed()
{
    tellObservers(*m_owner, [&](ProviderObserver &o) { o.didDisposeProvider(*m_provider, *m_owner); });
}

} // namespace detail

// ---- Ref ----

std::shared_ptr<detail::ElementBase> Ref::current() const
{
    auto element = m_element.lock();
    // A Ref is good for one build: one made for generation 3 throws as soon as generation 4
    // begins, even though the element is the same.
    if (!element || element->isDisposed() || element->generation() != m_generation) {
        const QString what = element ? element->provider().description() : QStringLiteral("A provider");
        throw StateError(what + QStringLiteral(" used its ref after it was rebuilt or disposed"));
    }
    return element;
}

bool Ref::isCurrent() const
{
    auto element = m_element.lock();
    return element && !element->isDisposed() && element->generation() == m_generation;
}

void Ref::invalidate(const ProviderBase &provider) const
{
    current()->owner().invalidate(provider);
}

void Ref::invalidateSelf() const
{
    current()->invalidate();
}

void Ref::onDispose(std::function<void()> callback) const
{
    current()->addDisposer(std::move(callback));
}

void Ref::runLater(std::function<void()> task) const
{
    auto element = current();
    // The task is dropped silently when the provider was rebuilt or disposed before its turn,
    // unlike a direct use of the ref, which throws.
    element->graph().scheduler().schedule(std::chrono::milliseconds(0), [ref = *this, task = std::move(task)] {
        if (ref.isCurrent())
            task();
    });
}

int Ref::retryCount() const
{
    return current()->retriesOfBuild();
}

ProviderContainer &Ref::container() const
{
    return current()->owner();
}

// ---- container ----

ProviderContainer::ProviderContainer(ContainerOptions options)
    : m_parent(options.parent), m_overrides(std::move(options.overrides)), m_observers(std::move(options.observers))
{
    // A child uses the graph of its parent, and with it the parent's scheduler; options.scheduler
    // counts for a root only. Its own observers are told before the inherited ones.
    if (m_parent) {
        m_graph = m_parent->m_graph;
        m_observers.insert(m_observers.end(), m_parent->m_observers.begin(), m_parent->m_observers.end());
        ++m_parent->m_children;
    } else {
        m_graph = std::make_shared<detail::Graph>(options.scheduler);
    }
}

Scheduler &ProviderContainer::scheduler() const
{
    return m_graph->scheduler();
}

ProviderContainer::~ProviderContainer()
{
    Q_ASSERT_X(m_children == 0, "ProviderContainer", "a child container outlives its parent");
    // From here resolve refuses to create elements in this container, while a disposer can still
    // read those that exist.
    m_closing = true;
    // Newest first: a provider usually ends before those it was built from.
    for (auto it = m_creationOrder.rbegin(); it != m_creationOrder.rend(); ++it) {
        if (auto element = it->lock())
            element->dispose();
    }
    m_elements.clear();
    if (m_parent)
        --m_parent->m_children;
}

ProviderContainer &ProviderContainer::ownerOf(const ProviderKey &key, const ProviderOverride **found)
{
    *found = nullptr;
    // Searches from this container up to the root; the first container with a matching override
    // owns the element. Without one the root does, so all the containers below it share that
    // element.
    for (ProviderContainer *c = this;; c = c->m_parent) {
        // An override of this member wins over one of its whole family.
        const ProviderOverride *familyWide = nullptr;
        for (const ProviderOverride &o : c->m_overrides) {
            if (!o.matches(key))
                continue;
            if (!o.isWholeFamily()) {
                *found = &o;
                return *c;
            }
            // The search goes on, as an override of the member itself may follow; among several
            // for the family, the last wins.
            familyWide = &o;
        }
        if (familyWide) {
            *found = familyWide;
            return *c;
        }
        if (!c->m_parent)
            return *c;
    }
}

std::shared_ptr<detail::ElementBase> ProviderContainer::find(const ProviderKey &key) const
{
    auto it = m_elements.find(key);
    return it == m_elements.end() ? nullptr : it->second;
}

std::shared_ptr<detail::ElementBase> ProviderContainer::resolve(const ProviderBase &provider)
{
    const ProviderOverride *override = nullptr;
    ProviderContainer &owner = ownerOf(provider.key(), &override);
    if (auto existing = owner.find(provider.key()))
        return existing;
    if (owner.m_closing)
        throw StateError(provider.description() + QStringLiteral(" was read while its container was closing"));
    auto declaration = override ? override->replacementFor(provider) : provider.clone();
    auto element = declaration->createElement(owner, declaration);
    // Registered before its build, so that a read of the same provider during the build finds this
    // element and does not create a second one without end.
    owner.m_elements.emplace(provider.key(), element);
    element->rebuild();
    owner.m_creationOrder.push_back(element); // after its build: after the providers it was built from
    if (provider.isAutoDispose())
        m_graph->addDisposalCandidate(element); // kept only if somebody watches or listens before the pass
    return element;
}

void ProviderContainer::disposeElement(detail::ElementBase &element)
{
    // The map may hold the last reference, and `element` is still needed after the erase.
    auto keep = element.shared_from_this();
    m_elements.erase(element.provider().key());
    // Drops entries whose element is already gone along with this one.
    std::erase_if(m_creationOrder, [&](const auto &w) {
        auto e = w.lock();
        return !e || e.get() == &element;
    });
    element.dispose();
}

void ProviderContainer::invalidate(const ProviderBase &provider)
{
    const ProviderOverride *override = nullptr;
    // Only an element that exists is invalidated; none is created for it.
    if (auto element = ownerOf(provider.key(), &override).find(provider.key()))
        element->invalidate();
}

void ProviderContainer::invalidateFamily(const detail::ProviderIdentity *family)
{
    // Collected first, because invalidating an unused member erases it from m_elements. Only this
    // container's own elements are searched, not those of its parent.
    std::vector<std::shared_ptr<detail::ElementBase>> members;
    for (const auto &[key, element] : m_elements) {
        if (key.origin() == family)
            members.push_back(element);
    }
    for (const auto &member : members)
        member->invalidate();
}

bool ProviderContainer::exists(const ProviderBase &provider) const
{
    const ProviderOverride *override = nullptr;
    // The cast is needed because ownerOf returns a container that can be changed; the lookup
    // itself changes nothing and builds nothing.
    return const_cast<ProviderContainer *>(this)->ownerOf(provider.key(), &override).find(provider.key()) != nullptr;
}

void ProviderContainer::disposeUnused()
{
    // Runs the pass now, without waiting for the scheduler, and for every container that shares
    // the graph.
    m_graph->runDisposalPass();
}

} // namespace zmk
