"""A screen reader's view of the running labwork, through AT-SPI and nothing else.

Lists the accessible tree, checks the roles and names of the controls, then does the work of the
first experiment by accessible actions alone: the task button, the circuit button "резистор R1", the
key, and reads the two meters' names. Run by accessibility_test.sh with /usr/bin/python3 (Debian's
python3-pyatspi) inside the D-Bus session that labwork was started in.

usage: accessibility_client.py TREE_LISTING_FILE
Prints one line per check that failed, then a summary; exits 1 when any failed.
"""

import sys
import time

import pyatspi
from gi.repository import GLib

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, file=sys.stderr)


def spin(seconds):
    """Lets AT-SPI events reach this client for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.01)


def wait_for(seconds, condition):
    """Polls condition() until it is true, for at most `seconds`; returns the seconds it took or None."""
    start = time.monotonic()
    while time.monotonic() - start < seconds:
        if condition():
            return time.monotonic() - start
        spin(0.02)
    return None


def find_application(seconds=20):
    found = []

    def look():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == "labwork" and app.childCount > 0:
                found.append(app)
                return True
        return False

    return found[0] if wait_for(seconds, look) is not None else None


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def actions(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def listing(app):
    lines = []

    def visit(node, depth):
        marks = "showing" if showing(node) else "hidden"
        names = ",".join(actions(node))
        lines.append(f"{'  ' * depth}{node.getRoleName()} «{node.name}» [{marks}]" + (f" {{{names}}}" if names else ""))
        for i in range(node.childCount):
            visit(node.getChildAtIndex(i), depth + 1)

    visit(app, 0)
    return lines


def nodes_named(app, name):
    return [n for n in walk(app) if n.name == name]


def one(app, name, role):
    """The one node with this name, checked to have this role (AT-SPI role name)."""
    nodes = nodes_named(app, name)
    if len(nodes) != 1:
        fail(f"«{name}»: {len(nodes)} nodes with this name, expected 1")
        return nodes[0] if nodes else None
    if nodes[0].getRoleName() != role:
        fail(f"«{name}»: role {nodes[0].getRoleName()}, expected {role}")
    return nodes[0]


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "Press":
            started = time.monotonic()
            action.doAction(i)
            # A press that answers only when its handler is done would hold the screen reader up.
            if time.monotonic() - started > 0.5:
                fail(f"pressing «{node.name}» took {time.monotonic() - started:.2f} s to answer")
            return
    fail(f"«{node.name}» has no Press action")


def top_in(node, page):
    """The node's top edge in its page's coordinates, as AT-SPI reports the two."""
    component = node.queryComponent()
    page_box = page.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
    return component.getExtents(pyatspi.WINDOW_COORDS).y - page_box.y


TASK_PAGE = "Задание 1"
PAGES = ["Лабораторная работа", "Ход работы", TASK_PAGE, "Контрольные вопросы"]

# (name, AT-SPI role, actions it must offer) of controls a pupil meets; names as the pages show them.
CONTROLS = [
    ("Лабораторные работы, 11класс", "frame", []),
    ("Лабораторная работа", "panel", []),
    ("Ход работы", "panel", []),
    (TASK_PAGE, "panel", []),
    ("Контрольные вопросы", "panel", []),
    ("титульный лист", "push button", ["Press"]),
    ("ход работы", "push button", ["Press"]),
    ("задание", "push button", ["Press"]),
    ("вопросы", "push button", ["Press"]),
    ("выход", "push button", ["Press"]),
    ("резистор эр один", "push button", ["Press"]),
    ("резистор эр два", "push button", ["Press"]),
    ("последовательно", "push button", ["Press"]),
    ("параллельно", "push button", ["Press"]),
    ("ключ разомкнут", "push button", ["Press"]),
    ("амперметр", "image", []),
    ("вольтметр", "image", []),
    ("источник тока", "image", []),
    ("реостат", "image", []),
    ("резистор эр один, 4 ома, вне цепи", "image", []),
    ("резистор эр два, 6 ом, вне цепи", "image", []),
    ("соединительные провода: цепь не собрана", "image", []),
    ("таблицы для результатов измерений", "image", []),
    ("таблица силы тока и напряжения", "table", []),
    ("таблица сопротивлений", "table", []),
    ("и один, ампер", "table column header", []),
    ("у четыре, вольт", "table column header", []),
    ("эр один равно у один делить на и один, ом", "table column header", []),
    ("Последовательное и параллельное соединение проводников", "image", []),
    ("Разработка: учитель физики", "label", []),
    ("Цель работы", "label", []),
    ("Измерьте  силу  тока  и  напряжение в каждом эксперименте. Результаты  измерений  запишите  в  таблицы",
     "label", []),
    ("1.  Какое соединение потребителей называют последовательным?", "label", []),
]


def check_controls(app):
    for name, role, wanted in CONTROLS:
        node = one(app, name, role)
        if node is None:
            continue
        missing = [a for a in wanted if a not in actions(node)]
        if missing:
            fail(f"«{name}»: no {', '.join(missing)} action (has {actions(node)})")
    empty_cells = 0
    for node in walk(app):
        if node.getRoleName() == "filler":
            fail(f"a nameless filler is left: «{node.name}» under «{node.parent.name}»")
        elif node.getRoleName() == "table cell" and not node.name:
            empty_cells += 1
        elif not node.name:
            fail(f"a {node.getRoleName()} without a name under «{node.parent.name}»")
    # The row under each table's headers, for the pupil to write in.
    if empty_cells != 8 + 6:
        fail(f"{empty_cells} empty table cells, expected 14")
    # Frames and the parts of a meter tell nothing: they are not in the tree at all.
    for part in ("рамка", "стрелка", "колпачок", "основание"):
        found = [n.name for n in walk(app) if part in n.name]
        if found:
            fail(f"decorative parts in the tree: {found}")
    readings = nodes_named(app, "таблица силы тока и напряжения")
    if readings:
        table = readings[0].queryTable()
        if (table.nRows, table.nColumns) != (1, 8):
            fail(f"the readings table has {table.nRows} rows and {table.nColumns} columns, expected 1 and 8")
        else:
            header = table.getColumnHeader(1)
            if header is None or header.name != "у один, вольт":
                fail(f"the readings table's second column header: «{header.name if header else None}»")


def shown_pages(app):
    return [n.name for n in walk(app) if n.getRoleName() == "panel" and showing(n)]


def check_pages_shown(app, page, when):
    """Only `page` shows, and of the pages only its controls do: a hidden page has width 0."""
    pages = shown_pages(app)
    if pages != [page]:
        fail(f"{when}: pages showing {pages}, expected only «{page}»")
    window = app.getChildAtIndex(0)
    for node in (window.getChildAtIndex(i) for i in range(window.childCount)):
        if node.getRoleName() != "panel":
            continue
        on_page = [child for child in walk(node) if child is not node]
        seen = [child.name for child in on_page if showing(child)]
        if node.name != page and seen:
            fail(f"{when}: on the hidden page «{node.name}», showing: {seen}")
        if node.name == page and not seen:
            fail(f"{when}: nothing shows on «{page}»")


def main():
    tree_file = sys.argv[1]
    app = find_application()
    if app is None:
        print("FAIL: labwork did not appear on the accessibility bus", file=sys.stderr)
        return 1

    names_told = []
    showing_told = []

    def on_name(event):
        names_told.append(event.source.name)

    def on_showing(event):
        showing_told.append((event.source.name, event.detail1))

    visible_told = []
    children_told = []

    def on_visible(event):
        visible_told.append((event.source.name, event.detail1))

    def on_children(event):
        child = event.any_data
        children_told.append((event.source.name, child.name if isinstance(child, pyatspi.Accessible) else None))

    pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")
    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
    pyatspi.Registry.registerEventListener(on_visible, "object:state-changed:visible")
    pyatspi.Registry.registerEventListener(on_children, "object:children-changed:add")

    lines = listing(app)
    with open(tree_file, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")
    print(f"accessible tree: {len(lines)} nodes")

    check_controls(app)
    check_pages_shown(app, "Лабораторная работа", "at start")

    # The work of the first experiment, by actions alone.
    press(one(app, "задание", "push button"))
    if wait_for(10, lambda: shown_pages(app) == [TASK_PAGE]) is None:
        fail(f"after «задание»: pages showing {shown_pages(app)}")
    check_pages_shown(app, TASK_PAGE, "after «задание»")
    # A screen reader that keeps what it learnt hears that one page came and the other went.
    spin(0.3)
    for name, shown in ((TASK_PAGE, 1), ("Лабораторная работа", 0), ("резистор эр один", 1)):
        if (name, shown) not in showing_told:
            fail(f"after «задание»: not told that «{name}» is {'showing' if shown else 'hidden'} now")
    # This client learnt the states while the task page was hidden: it is told "visible" as well,
    # which a cache keeps apart from "showing", and that the window holds the page anew.
    for name, shown in ((TASK_PAGE, 1), ("Лабораторная работа", 0), ("резистор эр один", 1)):
        if (name, shown) not in visible_told:
            fail(f"after «задание»: not told that «{name}» is {'visible' if shown else 'invisible'} now")
    for name in (TASK_PAGE, "резистор эр один"):
        state = one(app, name, "panel" if name == TASK_PAGE else "push button").getState()
        if not (state.contains(pyatspi.STATE_SHOWING) and state.contains(pyatspi.STATE_VISIBLE)):
            fail(f"after «задание»: «{name}» is not both showing and visible to a client that joined before")
    if not any(child == TASK_PAGE for _, child in children_told):
        fail(f"after «задание»: the window did not tell that it holds «{TASK_PAGE}» anew: {children_told}")
    else:
        print(f"after «задание»: {len(visible_told)} changes of «visible» told, and the window's new child «{TASK_PAGE}»")
    for meter in ("амперметр: 0 ампер", "вольтметр: 0 вольт"):
        if wait_for(5, lambda: nodes_named(app, meter)) is None:
            fail(f"after «задание»: no «{meter}»")

    page = one(app, TASK_PAGE, "panel")
    r1 = one(app, "резистор эр один, 4 ома, вне цепи", "image")
    press(one(app, "резистор эр один", "push button"))
    slide = wait_for(20, lambda: top_in(r1, page) == 397)
    if slide is None:
        fail(f"R1 did not slide to its place: its top is at {top_in(r1, page)} on the page, expected 397")
    else:
        print(f"R1 slid into the circuit {slide:.2f} s after the press")
    if wait_for(5, lambda: nodes_named(app, "соединительные провода: резистор эр один")) is None:
        fail("the wiring does not say it is for R1 alone")
    if r1.name != "резистор эр один, 4 ома, в цепи":
        fail(f"R1 in the circuit is named «{r1.name}»")

    told_before = len(names_told)
    press(one(app, "ключ разомкнут", "push button"))
    sweep = wait_for(20, lambda: nodes_named(app, "амперметр: 1,5 ампера") and nodes_named(app, "вольтметр: 6 вольт"))
    if sweep is None:
        fail("after the key: the meters read «{}» and «{}», expected «амперметр: 1,5 ампера» and «вольтметр: 6 вольт»".format(
            *[n.name for n in walk(app) if n.name.startswith(("амперметр", "вольтметр"))]))
    else:
        print(f"the meters read «амперметр: 1,5 ампера» and «вольтметр: 6 вольт» {sweep:.2f} s after the key's press")
    one(app, "ключ замкнут", "push button")
    spin(0.5)
    told = [n for n in names_told[told_before:] if n.startswith(("амперметр", "вольтметр", "ключ"))]
    # Each change is told once, at its end: the needles' steps are not read out one by one.
    if told != ["ключ замкнут", "вольтметр: 6 вольт", "амперметр: 1,5 ампера"]:
        fail(f"name changes told after the key: {told}")
    else:
        print(f"name changes told after the key: {told}")

    with open(tree_file, "a", encoding="utf-8") as out:
        out.write("\nafter R1 was measured:\n" + "\n".join(listing(app)) + "\n")

    press(one(app, "выход", "push button"))
    print(f"{len(failures)} accessibility check(s) failed" if failures else "all accessibility checks passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
