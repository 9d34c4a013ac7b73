import { render } from 'solid-js/web';
import '../styles/globals.css';
import { AppRoot } from './AppRoot';

render(() => <AppRoot />, document.getElementById('root')!);
