#!/usr/bin/env python3
"""Counts the source files and the calls between layers on one traced way through the program.

The way runs from the first entry into START (a function name) to the return of END. Painting
(any function whose name holds "paint", and whatever it calls) is left out. A file counts when a
function defined in it runs on the way; a call counts between layers when the function that makes
it (found from the call site) and the function it calls lie in different layers of src/ (core,
platform, gui, app). Only functions defined in .cpp files are traced, so inline helpers in headers
count as no call.

    count_calls.py EXECUTABLE TRACE START END
"""
import collections
import re
import struct
import subprocess
import sys


def describe(executable, addresses):
    """Each address's function and file; where functions were inlined, the outermost one of src/
    (a lambda of ours inlined into the standard library's std::function is ours), else the
    outermost one."""
    lines = subprocess.run(['addr2line', '-a', '-f', '-i', '-C', '-e', executable] +
                           [hex(a) for a in addresses], capture_output=True, text=True,
                           check=True).stdout.split('\n')
    found, current, frames = {}, None, []
    for line in lines + ['0x0']:
        if line.startswith('0x'):
            if current is not None and frames:
                pairs = [(frames[i], frames[i + 1].split(':')[0])
                         for i in range(0, len(frames) - 1, 2)]
                ours = [pair for pair in pairs if layer(pair[1])]
                found[current] = (ours or pairs)[-1]
            current, frames = int(line, 16), []
        elif line:
            frames.append(line)
    return found


def layer(path):
    match = re.search(r'/src/(core|platform|gui|app)/', path)
    return match.group(1) if match else None


def main(executable, trace, start, end):
    data = open(trace, 'rb').read()
    records = [struct.unpack_from('QQQ', data, at) for at in range(0, len(data), 24)]
    info = describe(executable, sorted({r[1] for r in records} | {r[2] for r in records if r[2]}))
    paints = lambda function: re.search('paint', info[function][0], re.I) is not None
    files, calls = collections.Counter(), collections.Counter()
    stack, painting, on_way, done = [], 0, False, False
    for kind, function, site in records:
        name, path = info[function]
        if kind == 1:
            on_way = on_way or (not done and start in name)
            painting += paints(function)
            stack.append(function)
            if on_way and not painting and layer(path):
                files[path[path.find('/src/') + 1:]] += 1
                caller = info.get(site, ('', ''))
                if layer(caller[1]) and layer(caller[1]) != layer(path):
                    calls[(caller[0].split('(')[0], name.split('(')[0])] += 1
        else:
            while stack:
                top = stack.pop()
                painting -= paints(top)
                if top == function:
                    break
            if on_way and end in name:
                on_way, done = False, True
    print(f'{len(files)} files, {sum(calls.values())} calls between layers '
          f'({len(calls)} different callers and callees)')
    for path, count in sorted(files.items()):
        print(f'  {count:6} {path}')
    for (caller, callee), count in calls.most_common():
        print(f'  {count:6} {caller} -> {callee}')


if __name__ == '__main__':
    main(*sys.argv[1:5])
