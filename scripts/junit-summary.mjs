// Sums the JUnit reports of every test layer into one line:
//   N passed, N failed, N skipped
// Arguments: the results folder, then name=exitcode for each layer that ran.
// A layer that exited non-zero without a failing case, or left no report,
// counts as one failure of its own, so nothing fails silently.
import { readFileSync, existsSync } from 'node:fs';
import { join } from 'node:path';

const [dir, ...layers] = process.argv.slice(2);
let passed = 0, failed = 0, skipped = 0;

function count(xml) {
  const r = { passed: 0, failed: 0, skipped: 0 };
  const parts = xml.split(/<testcase\b/).slice(1);
  for (const part of parts) {
    const head = part.slice(0, part.indexOf('>') + 1);
    let body = '';
    if (!head.endsWith('/>')) {
      const end = part.indexOf('</testcase>');
      body = end >= 0 ? part.slice(0, end) : part;
    }
    if (/<(failure|error)\b/.test(body) || /status="fail"/.test(head)) r.failed++;
    else if (/<skipped\b/.test(body) || /status="(notrun|disabled)"/.test(head)) r.skipped++;
    else r.passed++;
  }
  return r;
}

for (const l of layers) {
  const [name, code] = l.split('=');
  const file = join(dir, `${name}.xml`);
  let r = { passed: 0, failed: 0, skipped: 0 };
  if (existsSync(file)) r = count(readFileSync(file, 'utf8'));
  if (Number(code) !== 0 && r.failed === 0) r.failed = 1;
  if (!existsSync(file) || r.passed + r.failed + r.skipped === 0) {
    console.log(`layer ${name}: no test results`);
    if (r.failed === 0) r.failed = 1;
  }
  console.log(`layer ${name}: ${r.passed} passed, ${r.failed} failed, ${r.skipped} skipped`);
  passed += r.passed; failed += r.failed; skipped += r.skipped;
}
console.log(`${passed} passed, ${failed} failed, ${skipped} skipped`);
process.exit(failed > 0 ? 1 : 0);
