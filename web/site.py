#!/usr/bin/env python3
"""Assembles the browser build's site from the two programs the build made.

  site.py --web web/ --site build-web/ --plain build-web/plain/ --frame FRAME.png --convert convert

Writes into the site: PRAXI912.html (the page, loading PRAXI912.js),
PRAXI912-plain.wasm (the program without SIMD), the web app manifest and its
icons (the presentation's own frame, enlarged and reduced), sw.js (the
offline copy, its cache named after the site's contents, so a new build
replaces it) and praxi912-single.html (page, script and both programs in one
file that runs from disk).
"""
import argparse
import base64
import hashlib
import os
import re
import shutil
import subprocess
import sys

SCRIPT_MARK = '<!-- the program -->'
SITE_ONLY = re.compile(r'<!-- site -->.*?<!-- /site -->\n', re.S)  # what only the served page carries
PROGRAM = 'PRAXI912'


def read(path, mode='r'):
    with open(path, mode) as f:
        return f.read()


def write(path, data):
    with open(path, 'wb' if isinstance(data, bytes) else 'w') as f:
        f.write(data)


def inline_script(text):
    # Inside a script element only "</script" can end it; the compiled
    # script has none outside strings, where "<\/" reads the same.
    return '<script>\n' + text.replace('</script', '<\\/script') + '\n</script>'


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for name in ('web', 'site', 'plain', 'frame', 'convert'):
        parser.add_argument('--' + name, required=True)
    args = parser.parse_args()
    site = args.site

    script = read(os.path.join(site, PROGRAM + '.js'))
    if read(os.path.join(args.plain, PROGRAM + '.js')) != script:
        sys.exit('site.py: the SIMD and the plain build made different scripts; '
                 'the page loads one script for both programs')
    shutil.copyfile(os.path.join(args.plain, PROGRAM + '.wasm'), os.path.join(site, PROGRAM + '-plain.wasm'))

    for size in (192, 512):
        subprocess.run([args.convert, args.frame, '-filter', 'point' if size % 256 == 0 else 'box',
                        '-resize', '%dx%d' % (size, size), '-strip', os.path.join(site, 'icon-%d.png' % size)],
                       check=True)
    shutil.copyfile(os.path.join(args.web, PROGRAM + '.webmanifest'), os.path.join(site, PROGRAM + '.webmanifest'))

    page = read(os.path.join(args.web, 'page.html'))
    if page.count(SCRIPT_MARK) != 1:
        sys.exit('site.py: page.html must hold "%s" once' % SCRIPT_MARK)
    if len(SITE_ONLY.findall(page)) != 1:
        sys.exit('site.py: page.html must hold one "<!-- site -->" ... "<!-- /site -->" block')
    write(os.path.join(site, PROGRAM + '.html'),
          page.replace(SCRIPT_MARK, '<script src="%s.js"></script>' % PROGRAM))

    # The files the offline copy keeps, the service worker aside.
    kept = [PROGRAM + '.html', PROGRAM + '.js', PROGRAM + '.wasm', PROGRAM + '-plain.wasm',
            PROGRAM + '.webmanifest', 'icon-192.png', 'icon-512.png']
    digest = hashlib.sha256()
    for name in kept:
        digest.update(name.encode() + b'\0' + read(os.path.join(site, name), 'rb'))
    worker = read(os.path.join(args.web, 'sw.js'))
    worker = worker.replace('@CACHE@', 'praxi912-' + digest.hexdigest()[:16])
    worker = worker.replace('@FILES@', ', '.join("'%s'" % name for name in kept))
    write(os.path.join(site, 'sw.js'), worker)

    # The single file: no worker, no manifest (a file is no site), both
    # programs as base64 beside the script.
    programs = {kind: base64.b64encode(read(os.path.join(site, name), 'rb')).decode('ascii')
                for kind, name in (('simd', PROGRAM + '.wasm'), ('plain', PROGRAM + '-plain.wasm'))}
    embedded = ('<script>\nvar PRAXI912_PROGRAMS = { simd: "%s",\n plain: "%s" };\n</script>\n'
                % (programs['simd'], programs['plain']))
    single = SITE_ONLY.sub('', page).replace(SCRIPT_MARK, embedded + inline_script(script))
    write(os.path.join(site, 'praxi912-single.html'), single)


if __name__ == '__main__':
    main()
