import '@testing-library/jest-dom/vitest';
import { cleanup } from '@solidjs/testing-library';
import { afterEach } from 'vitest';
import { uninstallBridge } from './bridge';

afterEach(() => {
  cleanup();
  uninstallBridge();
  try {
    localStorage.clear();
  } catch {
    /* storage may be stubbed by a test */
  }
});
