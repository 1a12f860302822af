// Drives headless chromium through the teacher pages of a running server, as a teacher
// would, and takes a screenshot of each page. Settings come from the environment:
//   CARDMATH_PORT         the server's loopback port
//   CARDMATH_PLAN_DAY     the yyyy-MM-dd day of the homework to make
//   CARDMATH_PAYLOAD      a child's name made of markup, which must show as text
//   CARDMATH_SCREENSHOTS  the folder for the PNG files
//   CARDMATH_CHROMIUM     the browser (else "chromium" on PATH)
// Exits 0 when every check held.
'use strict';
const { chromium } = require('playwright-core');
const fs = require('fs');
const os = require('os');
const path = require('path');

const port = Number(process.env.CARDMATH_PORT);
const planDay = process.env.CARDMATH_PLAN_DAY;
const payload = process.env.CARDMATH_PAYLOAD;
const shots = process.env.CARDMATH_SCREENSHOTS;
const base = `http://127.0.0.1:${port}`;

// The whole run is bounded; a hung browser fails the test instead of holding it.
const watchdog = setTimeout(() => {
  console.error('browser test: gave up after 50 s');
  process.exit(2);
}, 50000);

function findChromium() {
  if (process.env.CARDMATH_CHROMIUM) return process.env.CARDMATH_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    const candidate = path.join(dir, 'chromium');
    if (dir && fs.existsSync(candidate)) return candidate;
  }
  throw new Error('chromium not found on PATH (Debian package chromium) nor in CARDMATH_CHROMIUM');
}

function check(condition, what) {
  if (!condition) throw new Error('check failed: ' + what);
  console.log('ok - ' + what);
}

async function main() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'cardmath-chromium-'));
  const root = typeof process.getuid === 'function' && process.getuid() === 0;
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    // The sandbox needs an unprivileged user; only root goes without it.
    chromiumSandbox: !root,
    args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    viewport: { width: 1100, height: 860 },
    locale: 'ko-KR',
  });
  try {
    context.setDefaultTimeout(10000);
    const page = context.pages()[0] || await context.newPage();
    const dialogs = [];
    page.on('dialog', (dialog) => { dialogs.push(dialog.message()); dialog.dismiss(); });
    const shot = async (name) => {
      await page.screenshot({ path: path.join(shots, name + '.png'), fullPage: true });
    };

    await page.goto(base + '/teacher/');
    check(page.url() === base + '/teacher/login', 'an anonymous visit lands on the login page');
    await shot('01-login');

    await page.fill('input[name=name]', 'kim');
    await page.fill('input[name=password]', 'wrong password');
    await page.click('#login button[type=submit]');
    check((await page.textContent('.message')).includes('이름이나 비밀번호가 맞지 않습니다'),
          'a wrong password shows the message');
    await shot('02-login-wrong');

    await page.fill('input[name=name]', 'kim');
    await page.fill('input[name=password]', 'kim-pass');
    await page.click('#login button[type=submit]');
    check(page.url() === base + '/teacher/class', 'the right password opens the class');
    const names = await page.$$eval('#class tbody tr td:first-child', (cells) => cells.map((c) => c.textContent));
    check(names.includes('민수') && names.includes('지우'), 'the class lists its children');
    check(names.includes(payload), 'a name made of markup shows as its text');
    check(await page.$$eval('script', (s) => s.length) === 0, 'the page holds no script element');
    check(dialogs.length === 0, 'no script ran (the name holds an alert)');
    await shot('03-class');

    await page.click('#class a:text-is("민수")');
    check((await page.textContent('#child-name')) === '민수', 'the child page opens');
    check(await page.$('svg.chart') !== null, 'the child page draws its chart');
    check((await page.$$('table.records tbody tr')).length > 0, 'the child page lists records');
    await shot('04-child');

    await page.fill('#new-homework input[name=day]', planDay);
    await page.selectOption('#new-homework select[name=subject_id]', '39');
    await page.fill('#new-homework input[name=stage_num]', '4');
    await page.click('#new-homework button[type=submit]');
    const plans = await page.textContent('#child-plans');
    check(plans.includes(planDay) && plans.includes('곱셈과 나눗셈') && plans.includes('시작 전'),
          'the new plan shows on the child page, not started');
    await shot('05-child-homework');

    await page.goto(base + '/teacher/homework?month=' + planDay.slice(0, 7));
    const cell = await page.textContent(`#calendar td[data-day="${planDay}"]`);
    check(cell.includes('민수'), 'the calendar shows the plan on its day');
    await shot('06-homework');
    await page.click(`#calendar td[data-day="${planDay}"] a.edit`);
    check(await page.$('#edit-plan') !== null, 'a plan not started can be edited');
    await shot('07-edit-plan');

    await page.goto(base + '/teacher/class');
    await page.fill('#new-child input[name=name]', '하나');
    await page.click('#new-child button[type=submit]');
    check(/^[a-z0-9]{8}$/.test(await page.textContent('#new-password')),
          'a new child account shows its password once');
    await shot('08-new-child');

    await page.goto(base + '/teacher/class?lang=en');
    check((await page.textContent('h1')) === 'My class', 'the pages speak English on asking');
    await shot('09-class-english');
    await page.goto(base + '/teacher/class?lang=ko');

    await page.click('#logout');
    check(page.url() === base + '/teacher/login', 'logout returns to the login page');
    await page.goto(base + '/teacher/class');
    check(page.url() === base + '/teacher/login', 'after logout the class page is closed');

    // The server under test allows three failures per window.
    for (let i = 0; i < 3; ++i) {
      await page.fill('input[name=name]', 'kim');
      await page.fill('input[name=password]', 'guess ' + i);
      await page.click('#login button[type=submit]');
    }
    await page.fill('input[name=name]', 'kim');
    await page.fill('input[name=password]', 'kim-pass');
    await page.click('#login button[type=submit]');
    check((await page.textContent('.message')).includes('로그인 실패가 너무 많습니다. 15분 뒤에'),
          'the throttle holds even the right password back');
    check(page.url() === base + '/teacher/login', 'a throttled login opens nothing');
    await shot('10-throttled');
    check(dialogs.length === 0, 'no dialog opened on any page');
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().then(() => {
  clearTimeout(watchdog);
  console.log('browser test: all checks held');
}, (error) => {
  console.error('browser test: ' + (error && error.stack || error));
  process.exit(1);
});
