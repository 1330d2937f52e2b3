// A school's server as the page sees it, on loopback: the built page and
// the pupils' routes of a school (classes, their codes, lists and PINs),
// each record kept whole in memory, each history line once. Every pupil request is logged, so that a
// test sees what the page asked and when. Also what the school's page tests
// share: its links, waits and answers.
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const assert = require('node:assert/strict');
const h = require('./page_harness.js');

const kTypes = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json' };
const kMostWrongPins = 5;

// classes: { NAME: { code, roster: [{ last, first, shown, pin }] | null } }
function startSchool(classes) {
  const school = { classes, records: new Map(), history: new Set(), log: [], wrongPins: new Map() };
  const find = (name) => Object.keys(classes).find((one) => one.toUpperCase() === name.toUpperCase());
  const json = (response, status, body) => {
    response.writeHead(status, { 'Content-Type': 'application/json' });
    response.end(JSON.stringify(body));
  };
  const codeRight = (request, className) => (request.headers['x-calcuvane-class-code'] || '').toUpperCase() === classes[className].code;
  function pupil(request, response, className, last, first, body, history) {
    const kept = classes[className];
    if (!codeRight(request, className)) return json(response, 401, { error: 'class-code' });
    const listed = kept.roster && kept.roster.find((one) => one.last === last && one.first === first);
    if (kept.roster && !listed) {
      response.writeHead(403, { 'Content-Type': 'text/plain' });
      return response.end("not on this class's list\n");
    }
    const key = `${className.toUpperCase()}/${last}/${first}`;
    if (listed && listed.pin) {
      if ((school.wrongPins.get(key) || 0) >= kMostWrongPins) return json(response, 429, { error: 'pin' });
      if (request.headers['x-calcuvane-pin'] !== listed.pin) {
        if (request.headers['x-calcuvane-pin'] !== undefined) school.wrongPins.set(key, (school.wrongPins.get(key) || 0) + 1);
        return json(response, 401, { error: 'pin' });
      }
    }
    if (history) {
      for (const line of body.toString('utf8').split('\n')) if (line) school.history.add(`${className.toUpperCase()}:${line}`);
      response.writeHead(204);
      return response.end();
    }
    if (request.method === 'PUT') {
      school.records.set(key, body);
      response.writeHead(204);
      return response.end();
    }
    if (!school.records.has(key)) return json(response, 404, { error: 'no record' });
    response.writeHead(200, { 'Content-Type': 'application/octet-stream' });
    return response.end(school.records.get(key));
  }
  function api(request, response, route, body) {
    if (route === 'status') return json(response, 200, { server: 'calcuvane-server', mode: 'school' });
    if (route === 'classes') {
      return json(response, 200, { classes: Object.keys(classes).map((name) => ({ name, roster: classes[name].roster !== null })) });
    }
    const parts = route.split('/').map(decodeURIComponent);
    const className = parts[0] === 'classes' && parts[1] !== undefined ? find(parts[1]) : undefined;
    if (className === undefined) return json(response, 404, { error: 'no such class' });
    if (parts.length === 3 && parts[2] === 'roster') {
      if (!codeRight(request, className)) return json(response, 401, { error: 'class-code' });
      if (!classes[className].roster) return json(response, 404, { error: 'no list' });
      return json(response, 200, { pupils: classes[className].roster.map(({ last, first, shown }) => ({ last, first, shown })) });
    }
    if (parts.length === 5 && parts[2] === 'pupils') return pupil(request, response, className, parts[3], parts[4], body);
    if (parts.length === 6 && parts[2] === 'pupils' && parts[5] === 'history' && request.method === 'POST') {
      return pupil(request, response, className, parts[3].toUpperCase(), parts[4].toUpperCase(), body, true);
    }
    return json(response, 404, { error: 'no such route' });
  }
  const server = http.createServer((request, response) => {
    const chunks = [];
    request.on('data', (chunk) => chunks.push(chunk));
    request.on('end', () => {
      const where = new URL(request.url, 'http://x').pathname;
      if (where.startsWith('/api/')) {
        school.log.push({ method: request.method, route: where, pin: request.headers['x-calcuvane-pin'] });
        return api(request, response, where.slice(5), Buffer.concat(chunks));
      }
      const file = path.join(h.pageDir, where === '/' ? 'index.html' : decodeURIComponent(where));
      if (!file.startsWith(h.pageDir) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
        response.writeHead(404);
        return response.end();
      }
      response.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream' });
      return fs.createReadStream(file).pipe(response);
    });
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      school.url = `http://127.0.0.1:${server.address().port}/`;
      school.close = () => new Promise((done) => {
        server.close(done);
        server.closeAllConnections();
      });
      resolve(school);
    });
  });
}

// ---- what the school's page tests share -------------------------------------

// A Practice of Adding Like Fractions, both entries right.
const adding = (first, last) => `1${first}{enter}${last}{enter}A1C12{enter}5{enter}{esc}`;
// The page for a class (and its code) named by the link, or for none.
function classUrl(base, options, className, code) {
  const link = new URL(h.pageUrl(base, options));
  if (className) link.searchParams.set('class', className);
  if (code) link.searchParams.set('code', code);
  return link.toString();
}
const finished = (tab) => tab.waitForFunction(() => window.calcuvane && window.calcuvane.state.status !== null, null,
  { timeout: 60000 });
// Answers the browser's questions (the class code) in turn; what was asked is kept.
function answering(tab, answers) {
  const asked = [];
  tab.on('dialog', (dialog) => {
    asked.push(dialog.message());
    dialog.accept(answers[Math.min(asked.length, answers.length) - 1] || '');
  });
  return asked;
}
function sameRecord(kept, keys) {
  assert.ok(kept && kept.equals(h.runRunner({ keys }).records), `${keys}: not the desktop's record`);
}

module.exports = { startSchool, adding, classUrl, finished, answering, sameRecord };
